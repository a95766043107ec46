public class Main {
    public static void main(String[] args) {
        int[] a = {1, 2б
                   3, 4};
        System.out.println(a.length);
    }
}
