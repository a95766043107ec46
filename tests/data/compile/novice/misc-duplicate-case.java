public class Main {
    public static void main(String[] args) {
        int day = 1;
        switch (day) {
            case 1:
                System.out.println("Пн");
                break;
            case 1:
                System.out.println("Вт");
                break;
        }
    }
}
