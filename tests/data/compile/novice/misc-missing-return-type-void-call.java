public class Main {
    static void show(int x) {
        System.out.println(x);
    }

    public static void main(String[] args) {
        String s = show(5) + "!";
    }
}
