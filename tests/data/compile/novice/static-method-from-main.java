public class Main {
    void hello() {
        System.out.println("Привет");
    }

    public static void main(String[] args) {
        hello();
    }
}
