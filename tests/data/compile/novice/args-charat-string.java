public class Main {
    public static void main(String[] args) {
        String s = "привет";
        char c = s.charAt("0");
        System.out.println(c);
    }
}
