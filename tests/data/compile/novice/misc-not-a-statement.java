public class Main {
    public static void main(String[] args) {
        int x = 5;
        x + 1;
        System.out.println(x);
    }
}
