public class Main {
    public static void main(String[] args) {
        int summa = 0;
        for (int i = 1; i <= 10; i++) {
            suma += i;
        }
        System.out.println(summa);
    }
}
