public class Main {
    public static void main(String[] args) {
        int sum;
        sum = sum + 1;
        System.out.println(sum);
    }
}
