public class Main {
    public static void main(String[] args) {
        int х = 5;
        System.out.println(x * 2);
    }
}
