public class Main {
    public static void main(String[] args) {
        int x = 7;
        if (x > 5 {
            System.out.println(x);
        }
    }
}
