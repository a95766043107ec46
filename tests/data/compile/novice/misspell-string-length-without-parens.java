public class Main {
    public static void main(String[] args) {
        String s = "привет";
        System.out.println(s.length);
    }
}
