public class Main {
    public static void main(String[] args) {
        int i = 0;
        i++
        System.out.println(i);
    }
}
