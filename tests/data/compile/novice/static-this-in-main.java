public class Main {
    int x = 5;

    public static void main(String[] args) {
        System.out.println(this.x);
    }
}
