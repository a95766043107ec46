public class Main {
    int x;

    public Mian() {
        x = 1;
    }

    public static void main(String[] args) {
        System.out.println(new Main().x);
    }
}
