public class Main {
    public static void main(String[] args) {
        boolean done = false;
        if (done = true) {
            System.out.println("Готово");
        }
    }
}
