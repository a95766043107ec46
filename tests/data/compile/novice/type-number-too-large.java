public class Main {
    public static void main(String[] args) {
        long big = 12345678901;
        System.out.println(big);
    }
}
