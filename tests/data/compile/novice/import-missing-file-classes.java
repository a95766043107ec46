public class Main {
    public static void main(String[] args) throws Exception {
        File f = new File("a.txt");
        System.out.println(f.exists());
    }
}
