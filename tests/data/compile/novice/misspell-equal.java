public class Main {
    public static void main(String[] args) {
        String s = "да";
        if (s.equal("да")) {
            System.out.println("ok");
        }
    }
}
