public class Main {
    public static void main(String[] args) {
        String s = "да";
        if (s.charAt(0) == "д") {
            System.out.println("да");
        }
    }
}
