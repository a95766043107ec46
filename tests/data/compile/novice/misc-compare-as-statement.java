public class Main {
    public static void main(String[] args) {
        int x = 5;
        x == 6;
        System.out.println(x);
    }
}
