public class Main {
    public static void main(String[] args) {
        int a = 3;
        if (a > 1) {
            int b = a * 2;
        }
        System.out.println(b);
    }
}
