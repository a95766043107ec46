public class Main {
    static String sign(int x) {
        if (x > 0) {
            return "плюс";
        } else if (x < 0) {
            return "минус";
        }
    }

    public static void main(String[] args) {
        System.out.println(sign(1));
    }
}
