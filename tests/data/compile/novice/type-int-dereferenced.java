public class Main {
    public static void main(String[] args) {
        int x = 12345;
        System.out.println(x.length());
    }
}
