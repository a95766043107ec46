public class Main {
    public static void main(String[] args) {
        int[] a = int[5];
        System.out.println(a.length);
    }
}
