public class Shablon {
    public static void main(String[] args) {
        System.out.println(2 + 3);
    }
}
