public class Main {
    public static void main(String[] args) {
        String s = "привет";
        String t = s.toUpperCase;
        System.out.println(t);
    }
}
