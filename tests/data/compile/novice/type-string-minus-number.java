public class Main {
    public static void main(String[] args) {
        String s = "10";
        int x = s - 1;
        System.out.println(x);
    }
}
