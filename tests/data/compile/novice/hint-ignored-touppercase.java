public class Main {
    public static void main(String[] args) {
        String s = "привет";
        s.toUpperCase();
        System.out.println(s);
    }
}
