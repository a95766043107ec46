public class Main {
    public static void main(String[] args) {
        String s = 'Привет';
        System.out.println(s);
    }
}
