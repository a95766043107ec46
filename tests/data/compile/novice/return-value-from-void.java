public class Main {
    static void twice(int a) {
        return a * 2;
    }

    public static void main(String[] args) {
        twice(3);
    }
}
