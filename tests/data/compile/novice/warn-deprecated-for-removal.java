public class Main {
    public static void main(String[] args) {
        Integer x = new Integer(5);
        System.out.println(x);
    }
}
