public class Main {
    public static void main(String[] args) {
        final int MAX = 5;
        MAX = 6;
        System.out.println(MAX);
    }
}
