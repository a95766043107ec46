public class Main {
    static int twice(int a) {
        return a * 2
    }

    public static void main(String[] args) {
        System.out.println(twice(4));
    }
}
