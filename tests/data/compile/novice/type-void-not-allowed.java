public class Main {
    static void hello() {
        System.out.println("Привет");
    }

    public static void main(String[] args) {
        System.out.println(hello());
    }
}
