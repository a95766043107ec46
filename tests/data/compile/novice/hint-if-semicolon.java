public class Main {
    public static void main(String[] args) {
        int x = 3;
        if (x > 5); {
            System.out.println("Больше пяти");
        }
    }
}
