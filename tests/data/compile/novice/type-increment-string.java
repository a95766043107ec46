public class Main {
    public static void main(String[] args) {
        String s = "a";
        s++;
        System.out.println(s);
    }
}
