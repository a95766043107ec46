public class Main {
    static int twice(int a) {
        return;
    }

    public static void main(String[] args) {
        System.out.println(twice(3));
    }
}
