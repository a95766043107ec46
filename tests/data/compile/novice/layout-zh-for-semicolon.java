public class Main {
    public static void main(String[] args) {
        int x = 5ж
        System.out.println(x);
    }
}
