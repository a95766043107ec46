public class Main {
    static int twice(int a) {
        return a * 2;
        System.out.println("посчитано");
    }

    public static void main(String[] args) {
        System.out.println(twice(3));
    }
}
