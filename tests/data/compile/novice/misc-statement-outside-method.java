public class Main {
    System.out.println("Привет");

    public static void main(String[] args) {
    }
}
