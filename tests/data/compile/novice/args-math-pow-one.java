public class Main {
    public static void main(String[] args) {
        double d = Math.pow(2);
        System.out.println(d);
    }
}
