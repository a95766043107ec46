public class Main {
    public static void main(String[] args) {
        bool ok = true;
        System.out.println(ok);
    }
}
