public class Main {
    static int twice(int a) {
        int a = 2;
        return a * 2;
    }

    public static void main(String[] args) {
        System.out.println(twice(3));
    }
}
