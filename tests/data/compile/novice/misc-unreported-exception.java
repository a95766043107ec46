public class Main {
    public static void main(String[] args) {
        Thread.sleep(100);
        System.out.println("Проснулся");
    }
}
