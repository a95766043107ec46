public class Main {
    static void show() {
        System.out.println(count);
    }

    public static void main(String[] args) {
        int count = 3;
        show();
    }
}
