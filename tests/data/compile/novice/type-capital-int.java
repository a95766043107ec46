public class Main {
    public static void main(String[] args) {
        Int x = 5;
        System.out.println(x);
    }
}
