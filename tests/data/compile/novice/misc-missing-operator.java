public class Main {
    public static void main(String[] args) {
        int a = 2;
        int b = 3;
        int c = a b;
        System.out.println(c);
    }
}
