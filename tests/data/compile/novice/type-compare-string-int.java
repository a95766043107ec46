public class Main {
    public static void main(String[] args) {
        String s = "5";
        if (s == 5) {
            System.out.println("пять");
        }
    }
}
