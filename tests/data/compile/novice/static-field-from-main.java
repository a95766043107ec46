public class Main {
    int count = 0;

    public static void main(String[] args) {
        count++;
        System.out.println(count);
    }
}
