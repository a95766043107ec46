public class Main {
    public static void main(String[] args) {
        String s = "a";
        switch (s) {
            case 1:
                System.out.println("один");
                break;
        }
    }
}
