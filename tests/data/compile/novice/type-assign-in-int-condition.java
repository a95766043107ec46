public class Main {
    public static void main(String[] args) {
        int x = 5;
        if (x = 5) {
            System.out.println("пять");
        }
    }
}
