public class Main {
    public static void main(String[] args) {
        int x = 1;
        int y = 1;
        switch (x) {
            case y:
                System.out.println("y");
                break;
        }
    }
}
