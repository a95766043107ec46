public class Main {
    static int square(int a) {
        return a * a;
    }

    public static void main(String[] args) {
        System.out.println(sqare(4));
    }
}
