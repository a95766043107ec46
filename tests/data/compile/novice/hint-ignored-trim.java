public class Main {
    public static void main(String[] args) {
        String s = "  привет  ";
        s.trim();
        s.replace("п", "П");
        System.out.println(s);
    }
}
