public class Main {
    public static void main(String[] args) {
        double half;
        half = 1 / 2;
        System.out.println(half);
    }
}
