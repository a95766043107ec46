public class Main {
    static void hello();

    public static void main(String[] args) {
        hello();
    }
}
