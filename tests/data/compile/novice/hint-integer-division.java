public class Main {
    public static void main(String[] args) {
        int sum = 7;
        int count = 2;
        double average = sum / count;
        System.out.println(average);
    }
}
