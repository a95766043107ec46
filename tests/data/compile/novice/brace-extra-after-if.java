public class Main {
    public static void main(String[] args) {
        int x = 3;
        if (x > 1) {
            System.out.println("x");
        }
        }
        System.out.println("Конец");
    }
}
