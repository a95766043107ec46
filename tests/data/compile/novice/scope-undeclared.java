public class Main {
    public static void main(String[] args) {
        x = 5;
        System.out.println(x);
    }
}
