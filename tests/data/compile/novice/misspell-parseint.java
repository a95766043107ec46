public class Main {
    public static void main(String[] args) {
        int n = Integer.parseint("5");
        System.out.println(n);
    }
}
