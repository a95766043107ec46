public class Main {
    public static void main(String[] args) {
        String path = "C:\dir\new";
        System.out.println(path);
    }
}
