public class Main {
    public static void main(String[] args) {
        int x = 5;
        if (x > 3) {
            System.out.println("да");
        } elseif (x > 1) {
            System.out.println("почти");
        }
    }
}
